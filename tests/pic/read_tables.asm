; Reads every byte of the three generated tables the way firmware does, by a computed
; jump into a retlw table, and leaves them in memory: min at 0xA0, mid at 0xC0, max at 0x40.
        list    p=16f628a
        #include <p16f628a.inc>
        __config _CP_OFF & _LVP_OFF & _BOREN_OFF & _MCLRE_ON & _WDT_OFF & _PWRTE_ON & _INTOSC_OSC_NOCLKOUT

        cblock  0x20
          index
        endc

        org     0
        goto    start

; Reads the 32 bytes of one table into memory from FSR on.
read_table macro table
        local   next
        clrf    index
next:
        movlw   HIGH table
        movwf   PCLATH
        movf    index, w
        call    table
        movwf   INDF
        incf    FSR, f
        incf    index, f
        movlw   .32
        subwf   index, w
        btfss   STATUS, Z
        goto    next
        endm

start:
        movlw   0xA0
        movwf   FSR
        read_table min_table
        movlw   0xC0
        movwf   FSR
        read_table mid_table
        movlw   0x40
        movwf   FSR
        read_table max_table
done:
        goto    done

        org     0x100
min_table:
        addwf   PCL, f
        #include "min.inc"

        org     0x200
mid_table:
        addwf   PCL, f
        #include "mid.inc"

        org     0x300
max_table:
        addwf   PCL, f
        #include "max.inc"

        end
